#ifndef ZELVANO_TESTS_MONKEY_MONKEYRANDOM_H
#define ZELVANO_TESTS_MONKEY_MONKEYRANDOM_H

#include <cstddef>
#include <cstdint>
#include <random>

namespace zelvano::monkey {

/**
 * @brief The run's only source of choices: one seed gives one sequence of events, on any
 * machine and at any speed.
 */
class MonkeyRandom {
public:
    explicit MonkeyRandom(std::uint64_t seed) : m_engine(seed) {}

    /// A number in 0..@p count - 1; @p count must be positive.
    int below(int count) { return static_cast<int>(m_engine() % static_cast<std::uint64_t>(count)); }
    /// A number in @p low..@p high.
    int between(int low, int high) { return low + below(high - low + 1); }
    /// True with probability @p perMille / 1000.
    bool chance(int perMille) { return below(1000) < perMille; }

    template <typename Container> const auto& pick(const Container& items)
    {
        return items[static_cast<std::size_t>(below(static_cast<int>(std::size(items))))];
    }

private:
    std::mt19937_64 m_engine;
};

} // namespace zelvano::monkey

#endif
