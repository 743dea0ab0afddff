// A fresh folder under the system's temp folder for one test, removed with everything in it
// when the test ends.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>

namespace engine::testing {

class TempFolder {
public:
    TempFolder() {
        // Tells apart several folders made by one process; the process id in the name keeps test
        // programs running at the same time apart.
        static std::atomic<int> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "slidelock-";
        name += info ? info->name() : "test";
        // A parameterised test has slashes in its name, which would otherwise turn the one folder
        // into nested ones.
        for (char& c : name)
            if (c == '/') c = '_';
        name += '-';
        name += std::to_string(::getpid());
        name += '-';
        name += std::to_string(counter++);
        path_ = std::filesystem::temp_directory_path() / name;
        // Clears what a crashed run may have left under the same name, since process ids come
        // round again.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // The overload with an error code does not throw, as an exception leaving a destructor
        // would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& child) const { return path_ / child; }

private:
    std::filesystem::path path_;
};

} // namespace engine::testing
