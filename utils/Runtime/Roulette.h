#pragma once
// A weighted random chooser whose chances adapt after each draw: the value just
// drawn becomes less likely (its chance drops by the decrease rate), every other value more
// likely (its chance rises by the increase rate); chances stay within 0..1 and start at 1.
// Draws use the shared generator, Engine::Random::Shared().

#include "engine/Core/Random.h"
#include "utils/Runtime/FloatExtension.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace Ostrel::Utils {

template <typename T>
class Roulette {
public:
    class RouletteElement {
    public:
        explicit RouletteElement(T key) : _key(std::move(key)) {}

        const T& Key() const noexcept { return _key; }
        float Chance() const noexcept { return _chance; }
        void DecreaseChance(float rate) { _chance = FloatExtension::Clamp01(_chance - rate); }
        void IncreaseChance(float rate) { _chance = FloatExtension::Clamp01(_chance + rate); }

        // The cumulative, normalised weight computed by the last draw.
        float NormalizedChance = 0;

    private:
        T _key;
        float _chance = 1;
    };

    // One element per value, in the order given, each with chance 1.
    Roulette(std::vector<T> values, float chanceDecreaseRate, float chanceIncreaseRate)
        : _chanceDecreaseRate(chanceDecreaseRate), _chanceIncreaseRate(chanceIncreaseRate)
    {
        _elements.reserve(values.size());
        for (auto& value : values)
            _elements.emplace_back(std::move(value));
    }

    // Draws one value. The first element whose cumulative share reaches the drawn number r
    // (uniform in 0..1, both ends included) wins, so r = 0 picks the first element even when its
    // chance is 0. std::runtime_error when nothing can be drawn: no values, or every chance 0.
    T Get()
    {
        float sum = 0;
        for (auto& element : _elements) {
            sum += element.Chance();
            element.NormalizedChance = sum;
        }
        // With no values or every chance 0 no share is defined and nothing can be drawn.
        if (!(sum > 0))
            throw std::runtime_error("Roulette::Get: every chance is 0, nothing can be drawn");
        for (auto& element : _elements)
            element.NormalizedChance /= sum;

        const float r = Engine::Random::Shared().Value();
        for (const auto& element : _elements) {
            if (element.NormalizedChance >= r) {
                T drawn = element.Key();
                UpdateChances(drawn);
                return drawn;
            }
        }
        // Unreachable: the last share is sum / sum = 1 and r is at most 1.
        throw std::logic_error("Roulette::Get: no element reached the drawn share");
    }

    const std::vector<RouletteElement>& Elements() const noexcept { return _elements; }

private:
    // Elements with a key equal to the drawn one are all treated as drawn.
    void UpdateChances(const T& drawn)
    {
        for (auto& element : _elements) {
            if (element.Key() == drawn)
                element.DecreaseChance(_chanceDecreaseRate);
            else
                element.IncreaseChance(_chanceIncreaseRate);
        }
    }

    std::vector<RouletteElement> _elements;
    float _chanceDecreaseRate;
    float _chanceIncreaseRate;
};

}  // namespace Ostrel::Utils
