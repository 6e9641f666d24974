#pragma once
// The banner that announces a newer version: it waits just off the left edge and slides in when the
// version manager it is handed reports a strictly newer published version; its button opens the
// store page. It has no way to hide; every newer report slides it in again from the left edge.
// While it waits off screen, a PanelGroup on its object (if any) keeps it from taking touches, and
// a canvas that grows wider (a turned window) moves it further out, so no part of it shows before
// its time.
//
// The banner covers nothing: `room`, an object of the banner's place, is switched on when it slides
// in, and the screens keep below it (LeanSafeArea::clearOf).

#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Handle.h"
#include "engine/Core/SceneObject.h"
#include "engine/UI/Button.h"
#include "game/Version/Version.h"

namespace Keyloom::Version {

class VersionManager;

class NewVersionAvailableUI : public Engine::Component {
public:
    // Scene settings. The store address is designer data, never built in.
    Engine::Handle<Engine::Button> updateButton;
    std::string googlePlayUrl;
    float transitionDuration = 0.3f;
    Engine::Handle<Engine::SceneObject> room;
    // What reports the latest version.
    Engine::Handle<VersionManager> versions;

    void OnLatestVersionFetched(const Version& current, const Version& latest);
    void ShowBanner();

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override { _subscription.Reset(); }
    void OnUpdate(float deltaTime) override;

private:
    float ScreenWidth() const;

    Engine::Handle<Engine::SceneObject> _bannerRect;
    Engine::Subscription _subscription;
    Engine::Subscription _click;
    bool _shown = false;
};

}  // namespace Keyloom::Version
