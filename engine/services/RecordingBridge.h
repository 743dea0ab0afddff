// A bridge to the device runtime with no runtime behind it: hands out fresh references and
// keeps every call, for tests and for the desktop, which has no Android runtime.
#pragma once
#include "engine/services/BridgeCall.h"
#include "engine/services/Services.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class RecordingBridge : public DeviceBridge {
public:
    // keepLast > 0 keeps only that many of the latest calls (a long session must not grow
    // without bound); 0 keeps them all.
    explicit RecordingBridge(std::size_t keepLast = 0) : keepLast_(keepLast) {}

    // Each hands out the next reference: 1, 2, 3, ... across all three.
    std::int64_t findClass(std::string_view className) override;
    std::int64_t getStaticObject(std::int64_t classRef, std::string_view field) override;
    std::int64_t callObject(std::int64_t objectRef, std::string_view method, const std::vector<BridgeValue>& args) override;
    void call(std::int64_t objectRef, std::string_view method, const std::vector<BridgeValue>& args) override;

    // Oldest first.
    const std::vector<BridgeCall>& calls() const { return calls_; }
    // Every call ever made, including those no longer kept.
    std::size_t totalCalls() const { return totalCalls_; }

protected:
    void record(BridgeCall call);

private:
    std::size_t keepLast_;
    std::size_t totalCalls_ = 0;
    std::int64_t lastRef_ = 0;
    std::vector<BridgeCall> calls_;
};

} // namespace engine
