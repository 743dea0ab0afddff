// How a dialog receives its content: a record of its own type and a callback.
#pragma once
#include <functional>

namespace game {

template <class Record>
class IUIInit {
public:
    virtual ~IUIInit() = default;
    virtual void Init(Record record, std::function<void()> callback) = 0;
};

} // namespace game
