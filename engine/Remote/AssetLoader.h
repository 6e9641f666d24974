#pragma once
// Loads designer data assets by key ("PuzzleWordList" -> <assets base URL>/PuzzleWordList.json).
// Always asynchronous: the callback runs later on the main thread, during a frame, with the
// asset's text or with nothing when it could not be had. Callers parse and validate the text
// themselves; it is untrusted.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Engine {

class Scene;

class AssetLoader {
public:
    using Callback = std::function<void(std::optional<std::string> text)>;
    // Files referenced by remote documents (pictures): their bytes, or nothing.
    using BinaryCallback = std::function<void(std::optional<std::string> bytes)>;
    // Judges downloaded bytes before they are used or cached: empty when they are acceptable,
    // otherwise why not ("not a PNG file").
    using BinaryCheck = std::function<std::string(std::string_view bytes)>;

    virtual ~AssetLoader() = default;
    virtual void Load(std::string_view key, Callback onComplete) = 0;

    // Loads a file by its path relative to the assets base ("pictures/cats/tom.png"). Returns false
    // when this loader serves no such files, and then the callback never runs (the caller keeps
    // its built-in data); otherwise the callback runs once, later, on the main thread, with bytes
    // that passed `check`, or with nothing.
    virtual bool LoadBinary(std::string_view /*relativePath*/, BinaryCallback /*onComplete*/, BinaryCheck /*check*/)
    {
        return false;
    }
    // Why the last file load came back with nothing ("... Couldn't connect to server"); empty when
    // none failed. A file's failure is not logged one by one: its caller loads many and sums them
    // up in one line.
    virtual std::string LastFileFailure() const { return {}; }
};

// The loader of a game with no assets service set. It never answers: there is nothing to wait
// for, and no failure to report for a service that was never set up; the built-in data simply
// stays. It says so once in the log, at the first load, naming `settingName`: how the player
// sets an assets service on this platform ("--assets-url"), as the program calls it.
class OfflineAssetLoader final : public AssetLoader {
public:
    explicit OfflineAssetLoader(Scene& scene, std::string settingName = {})
        : _scene(scene), _settingName(std::move(settingName))
    {
    }
    void Load(std::string_view key, Callback onComplete) override;

private:
    Scene& _scene;
    std::string _settingName;
    bool _warned = false;
};

}  // namespace Engine
