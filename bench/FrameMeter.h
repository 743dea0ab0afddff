// What a frame benchmark reports beside its time, so that a figure from a loaded, shared machine
// still says something: the memcpy floor of one 1280x720 frame measured by the same program just
// before the frames, the frame's time as a multiple of it, and the instructions a frame ran in
// user space, counted by the CPU where the kernel lets the program read the counter.
#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#if defined(__linux__)
#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace bench {

// The median wall time of copying one frame's pixels (width x height x 4 bytes), in ms.
inline double memcpyFloorMs(int width = 1280, int height = 720, int copies = 101) {
    static std::vector<std::uint32_t> from, to;
    const std::size_t n = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (from.size() != n) from.assign(n, 0x1d2126ff), to.assign(n, 0);
    std::memcpy(to.data(), from.data(), n * 4); // pages in
    std::vector<double> ms;
    ms.reserve(static_cast<std::size_t>(copies));
    for (int i = 0; i < copies; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        std::memcpy(to.data(), from.data(), n * 4);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::nth_element(ms.begin(), ms.begin() + copies / 2, ms.end());
    return ms[static_cast<std::size_t>(copies / 2)];
}

// The instructions this thread runs in user space between start and stop, from the CPU's counter
// through perf_event_open; where that is refused (no counter in a virtual machine, a kernel that
// forbids it), counting() is false and why() says what the kernel answered.
class InstructionCounter {
public:
    InstructionCounter() {
#if defined(__linux__)
        perf_event_attr a{};
        a.type = PERF_TYPE_HARDWARE;
        a.size = sizeof a;
        a.config = PERF_COUNT_HW_INSTRUCTIONS;
        a.disabled = 1;
        a.exclude_kernel = 1;
        a.exclude_hv = 1;
        fd_ = static_cast<int>(::syscall(SYS_perf_event_open, &a, 0, -1, -1, 0));
        if (fd_ < 0) why_ = std::string("perf_event_open: ") + std::strerror(errno);
#else
        why_ = "no perf_event_open on this system";
#endif
    }
    ~InstructionCounter() {
#if defined(__linux__)
        if (fd_ >= 0) ::close(fd_);
#endif
    }
    InstructionCounter(const InstructionCounter&) = delete;
    InstructionCounter& operator=(const InstructionCounter&) = delete;

    bool counting() const { return fd_ >= 0; }
    const std::string& why() const { return why_; }

    void start() {
#if defined(__linux__)
        if (fd_ < 0) return;
        ::ioctl(fd_, PERF_EVENT_IOC_RESET, 0);
        ::ioctl(fd_, PERF_EVENT_IOC_ENABLE, 0);
#endif
    }
    // The instructions since start(), or 0 where nothing is counted.
    std::uint64_t stop() {
        std::uint64_t n = 0;
#if defined(__linux__)
        if (fd_ < 0) return 0;
        ::ioctl(fd_, PERF_EVENT_IOC_DISABLE, 0);
        if (::read(fd_, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) n = 0;
#endif
        return n;
    }

private:
    int fd_ = -1;
    std::string why_;
};

// Made just before a benchmark's timed loop: measures the floor, then times and counts the loop
// until report(), which gives floor_ms, x_floor (a frame's wall time over the floor) and
// instr_per_frame, or, where instructions cannot be counted, says so in the benchmark's label
// and once on standard error.
class FrameMeter {
public:
    explicit FrameMeter(benchmark::State& state) : state_(state), floorMs_(memcpyFloorMs()) {
        counter_.start();
        t0_ = std::chrono::steady_clock::now();
    }
    void report() {
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0_).count();
        const std::uint64_t instructions = counter_.stop();
        const double frames = static_cast<double>(std::max<benchmark::IterationCount>(state_.iterations(), 1));
        state_.counters["floor_ms"] = floorMs_;
        state_.counters["x_floor"] = ms / frames / floorMs_;
        if (counter_.counting()) {
            state_.counters["instr_per_frame"] = static_cast<double>(instructions) / frames;
        } else {
            state_.SetLabel("instructions not counted: " + counter_.why());
            static bool told = false;
            if (!told) std::fprintf(stderr, "instructions are not counted here (%s)\n", counter_.why().c_str());
            told = true;
        }
    }
    FrameMeter(const FrameMeter&) = delete;
    FrameMeter& operator=(const FrameMeter&) = delete;

private:
    benchmark::State& state_;
    double floorMs_;
    InstructionCounter counter_;
    std::chrono::steady_clock::time_point t0_;
};

} // namespace bench
