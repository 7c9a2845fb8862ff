#include "platform/paralelo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace {

// The ranges cover [0, n) once, without gap or overlap, below and above
// the size worth threads, and the work of a large n runs in several threads.
TEST(EnParalelo, RangesCoverEveryIndexOnce) {
    for (size_t n : {size_t{0}, size_t{1}, size_t{7}, size_t{2047}, size_t{2048}, size_t{100003}}) {
        std::vector<int> vistos(n, 0);
        std::mutex m;
        std::set<std::thread::id> hilos;
        std::vector<std::pair<size_t, size_t>> tramos;
        plataforma::enParalelo(n, [&](size_t desde, size_t hasta) {
            for (size_t i = desde; i < hasta; ++i)
                ++vistos[i];
            std::lock_guard<std::mutex> cierre(m);
            hilos.insert(std::this_thread::get_id());
            tramos.emplace_back(desde, hasta);
        });
        for (size_t i = 0; i < n; ++i)
            ASSERT_EQ(vistos[i], 1) << "n " << n << ", index " << i;
        if (n == 0) {
            EXPECT_TRUE(tramos.empty());
        } else if (n < 2048) {
            EXPECT_EQ(tramos, (std::vector<std::pair<size_t, size_t>>{{0, n}})) << "n " << n;
        } else if (std::thread::hardware_concurrency() > 1) {
            EXPECT_GT(hilos.size(), 1u) << "n " << n;
        }
    }
}

// An exception in any range reaches the caller, once every range has ended.
TEST(EnParalelo, ExceptionReachesTheCallerAfterAllRanges) {
    std::atomic<size_t> hechos{0};
    const size_t n = 50000;
    EXPECT_THROW(plataforma::enParalelo(n,
                                        [&](size_t desde, size_t hasta) {
                                            hechos += hasta - desde;
                                            if (desde <= n / 2 && n / 2 < hasta)
                                                throw std::runtime_error("fallo");
                                        }),
                 std::runtime_error);
    EXPECT_EQ(hechos.load(), n);
}

}  // namespace
