#pragma once
// A map of bounded size that forgets the entry used longest ago. The renderers keep their glyph
// textures, opened font sizes and decoded pictures in these, so a long session (many window
// sizes, many distinct characters and pictures) cannot grow them without limit.

#include <cstddef>
#include <list>
#include <unordered_map>
#include <utility>

namespace Engine {

template <typename Key, typename Value, typename Hash = std::hash<Key>>
class LruCache {
public:
    explicit LruCache(std::size_t capacity) : _capacity(capacity < 1 ? 1 : capacity) {}

    // The entry for `key`, now the most recently used; null when absent.
    Value* Find(const Key& key)
    {
        auto it = _index.find(key);
        if (it == _index.end())
            return nullptr;
        _order.splice(_order.begin(), _order, it->second);
        return &it->second->second;
    }

    // Stores `value` under `key` (replacing an old one) and returns it; forgets the least recently
    // used entry when full. References returned earlier to a forgotten entry dangle.
    Value& Insert(const Key& key, Value value)
    {
        if (auto it = _index.find(key); it != _index.end()) {
            it->second->second = std::move(value);
            _order.splice(_order.begin(), _order, it->second);
            return it->second->second;
        }
        if (_order.size() >= _capacity) {
            _index.erase(_order.back().first);
            _order.pop_back();
        }
        _order.emplace_front(key, std::move(value));
        _index.emplace(key, _order.begin());
        return _order.front().second;
    }

    std::size_t Size() const { return _order.size(); }
    std::size_t Capacity() const { return _capacity; }
    void Clear()
    {
        _index.clear();
        _order.clear();
    }

private:
    using Entry = std::pair<Key, Value>;
    std::size_t _capacity;
    std::list<Entry> _order;  // most recently used first
    std::unordered_map<Key, typename std::list<Entry>::iterator, Hash> _index;
};

}  // namespace Engine
