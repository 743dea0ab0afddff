// Measures of a synthesised clip for the sound tests: where it peaks, how its energy splits
// between low and high frequencies, how loud its end is.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace testing_support {

// Measures synthesised samples by loudness and by frequency. The peak functions scan absolute
// sample values directly, while PowerSpectrum transforms the whole signal once in its constructor
// and then answers any number of band queries from the stored powers.
inline float peakOf(const std::vector<float>& s, std::size_t from = 0, std::size_t to = static_cast<std::size_t>(-1)) {
    float p = 0;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

// The strict comparison keeps the first of equal peaks. An empty signal also gives 0, so the
// result is no valid index there.
inline std::size_t peakIndex(const std::vector<float>& s) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (std::fabs(s[i]) > std::fabs(s[at])) at = i;
    return at;
}

// The power spectrum of a signal (zero-padded FFT), asked for the share of its energy in bands.
class PowerSpectrum {
public:
    PowerSpectrum(const std::vector<float>& s, int rate) {
        std::size_t n = 1;
        while (n < s.size()) n <<= 1;
        std::vector<double> re(n, 0.0), im(n, 0.0);
        for (std::size_t i = 0; i < s.size(); ++i) re[i] = s[i];
        // Reorders the samples by bit-reversed index, as the in-place passes below require: with n
        // = 8, index 1 trades places with 4. The i < j test swaps each pair once; without it the
        // second visit would undo the swap.
        for (std::size_t i = 1, j = 0; i < n; ++i) {
            std::size_t bit = n >> 1;
            for (; j & bit; bit >>= 1) j ^= bit;
            j ^= bit;
            if (i < j) {
                std::swap(re[i], re[j]);
                std::swap(im[i], im[j]);
            }
        }
        for (std::size_t len = 2; len <= n; len <<= 1) {
            const std::size_t half = len / 2;
            std::vector<double> wr(half), wi(half);
            for (std::size_t k = 0; k < half; ++k) {
                wr[k] = std::cos(-2 * M_PI * static_cast<double>(k) / static_cast<double>(len));
                wi[k] = std::sin(-2 * M_PI * static_cast<double>(k) / static_cast<double>(len));
            }
            for (std::size_t i = 0; i < n; i += len)
                for (std::size_t k = 0; k < half; ++k) {
                    const std::size_t a = i + k, b = a + half;
                    const double vr = re[b] * wr[k] - im[b] * wi[k], vi = re[b] * wi[k] + im[b] * wr[k];
                    // The b half is written first because it needs the old value of a, which the
                    // additions below overwrite.
                    re[b] = re[a] - vr;
                    im[b] = im[a] - vi;
                    re[a] += vr;
                    im[a] += vi;
                }
        }
        // The input is real, so the upper half of the spectrum mirrors the lower and can be left
        // out.
        power_.resize(n / 2 + 1);
        for (std::size_t k = 0; k <= n / 2; ++k) {
            power_[k] = re[k] * re[k] + im[k] * im[k];
            total_ += power_[k];
        }
        // Based on the padded length: 1000 samples at 8000 Hz become 1024, giving bins 7.8125 Hz
        // apart.
        binHz_ = static_cast<double>(rate) / static_cast<double>(n);
    }
    // The share of the energy in [lo, hi) Hz.
    double share(double lo, double hi) const {
        double in = 0;
        for (std::size_t k = 0; k < power_.size(); ++k) {
            double f = static_cast<double>(k) * binHz_;
            if (f >= lo && f < hi) in += power_[k];
        }
        // Silence or an empty signal has no energy to divide by and gives a share of 0.
        return total_ > 0 ? in / total_ : 0;
    }

private:
    double binHz_ = 1, total_ = 0;
    std::vector<double> power_;
};

// Repeats the transform on every call; to ask for several bands of one clip, keep a PowerSpectrum
// instead.
inline double energyShare(const std::vector<float>& s, int rate, double lo, double hi) {
    return PowerSpectrum(s, rate).share(lo, hi);
}

} // namespace testing_support
