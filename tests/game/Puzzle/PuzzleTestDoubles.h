/*
 * Supplies in-memory replacements for the two interfaces a puzzle depends on, so tests can control
 * words and unlocks and observe what was asked of them. The dictionary answers from a fixed set
 * and counts the questions. The collection is created through a factory because its handles share
 * ownership of the whole collection, not of a single piece. An unlock runs an optional hook first,
 * then marks the piece and logs its name, which lets a test look at or break the moment in
 * between.
 */
#pragma once
// Stand-ins for the word database and the collection model, for tests of the puzzle core.

#include "game/Pieces/IGameCollection.h"
#include "game/Words/IWordPuzzleValidator.h"

#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace KeyloomTests {

// A dictionary of exactly the words given.
class FakeDictionary : public Keyloom::Words::IWordPuzzleValidator {
public:
    // With no argument the set is empty and no text counts as a word.
    explicit FakeDictionary(std::set<std::string> words = {}) : _words(std::move(words)) {}
    bool IsWord(const std::string& text) const override
    {
        ++calls;
        return _words.count(text) != 0;
    }
    // Mutable because IsWord is const. Tests read it to prove that the dictionary was not
    // consulted.
    mutable int calls = 0;

private:
    std::set<std::string> _words;
};

// A collection that owns its collectibles by value and hands out aliasing handles that keep the
// collection alive, as the interfaces' lifetime contract asks of the model.
class FakeCollection : public Keyloom::Pieces::IGameCollection,
                       public std::enable_shared_from_this<FakeCollection> {
public:
    // A piece lives in its owner's list and refers back by plain reference. A shared pointer to
    // the owner would form a cycle and keep both alive for good.
    class Piece : public Keyloom::Pieces::IGameCollectible {
    public:
        Piece(FakeCollection& owner, std::string name) : _owner(owner), _name(std::move(name)) {}
        std::string Name() const override { return _name; }
        std::string Icon() const override { return "collections/fake/" + _name + ".png"; }
        Keyloom::Pieces::IGameCollection& Collection() const override { return _owner; }
        bool IsUnlocked() const override { return unlocked; }
        bool unlocked = false;

    private:
        FakeCollection& _owner;
        std::string _name;
    };

    // The constructor is private, so this is the way to get a collection. It guarantees a
    // shared_ptr owner, without which shared_from_this would throw.
    static std::shared_ptr<FakeCollection> Create(std::vector<std::string> names)
    {
        auto collection = std::shared_ptr<FakeCollection>(new FakeCollection());
        // The pieces are added only now because each needs a reference to the finished collection.
        for (auto& name : names)
            collection->_pieces.push_back(std::make_unique<Piece>(*collection, std::move(name)));
        return collection;
    }

    Keyloom::Pieces::GameCollectiblePtr Get(std::size_t index)
    {
        // The aliasing constructor shares the collection's reference count while pointing at the
        // piece. An index out of range throws std::out_of_range.
        return Keyloom::Pieces::GameCollectiblePtr(shared_from_this(), _pieces.at(index).get());
    }

    Keyloom::Pieces::CollectionGridSize CollectionSize() const override
    {
        return {static_cast<std::int32_t>(_pieces.size()), 1};
    }
    std::vector<Keyloom::Pieces::GameCollectiblePtr> Collectibles() const override
    {
        std::vector<Keyloom::Pieces::GameCollectiblePtr> all;
        for (auto& piece : _pieces)
            all.emplace_back(shared_from_this(), piece.get());
        return all;
    }
    std::vector<Keyloom::Pieces::GameCollectiblePtr> UnlockedCollectibles() const override
    {
        std::vector<Keyloom::Pieces::GameCollectiblePtr> unlocked;
        for (auto& piece : _pieces)
            if (piece->unlocked)
                unlocked.emplace_back(shared_from_this(), piece.get());
        return unlocked;
    }
    std::string CollectionName() const override { return "fake"; }
    std::string CollectionDescription() const override { return "a collection for tests"; }
    // A collection without pieces counts as complete, since zero equals zero.
    bool IsComplete() const override { return UnlockedCollectibles().size() == _pieces.size(); }
    // Returns the first locked piece in creation order, so tests get a predictable result; null
    // once all are unlocked.
    Keyloom::Pieces::GameCollectiblePtr GetRandomLockedCollectible() const override
    {
        for (auto& piece : _pieces)
            if (!piece->unlocked)
                return {shared_from_this(), piece.get()};
        return nullptr;
    }
    void UnlockCollectible(const Keyloom::Pieces::IGameCollectible& collectible) override
    {
        // The hook runs before anything changes, so if it throws, the piece stays locked and no
        // name is logged.
        if (onUnlock)
            onUnlock(collectible);
        for (auto& piece : _pieces) {
            // Compared by address, so a piece of another collection with the same name is not
            // accepted and ends in the exception below.
            if (piece.get() == &collectible) {
                piece->unlocked = true;
                unlockedNames.push_back(piece->Name());
                return;
            }
        }
        throw std::invalid_argument("not a collectible of this collection");
    }

    // Runs at the start of UnlockCollectible; may throw to fail the unlock.
    std::function<void(const Keyloom::Pieces::IGameCollectible&)> onUnlock;
    // Names in the order of the unlock calls; unlocking the same piece twice adds its name twice.
    std::vector<std::string> unlockedNames;

private:
    FakeCollection() = default;
    // Held through unique_ptr so that a piece keeps its address when the vector grows, as the
    // handles and the comparison in UnlockCollectible need.
    std::vector<std::unique_ptr<Piece>> _pieces;
};

}  // namespace KeyloomTests
