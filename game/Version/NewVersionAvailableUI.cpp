/*
 * Parks a banner one canvas width to the left and slides it to its resting position when a newer
 * version is reported. OnCreated stores the banner's object and makes it inert, OnEnabled starts
 * listening, and a report passes through OnLatestVersionFetched to ShowBanner. The `_shown` flag
 * divides the two phases: until it is set OnUpdate guards the parked position, afterwards the
 * tween owns it.
 */
#include "game/Version/NewVersionAvailableUI.h"

#include <algorithm>

#include "engine/Core/Scene.h"
#include "engine/Core/Services.h"
#include "engine/UI/PanelGroup.h"
#include "game/Version/VersionManager.h"
#include "utils/Runtime/DebugX.h"

namespace Keyloom::Version {

float NewVersionAvailableUI::ScreenWidth() const
{
    return GetScene().CanvasSize().x;
}

void NewVersionAvailableUI::OnCreated()
{
    if (Engine::Button* button = updateButton.Get())
        _click = button->OnClicked.SubscribeScoped([this] {
            if (googlePlayUrl.empty()) {
                Ostrel::Utils::DebugX::LogWarning("No store address is set for the update banner.");
                return;
            }
            if (Engine::Services::HasPlatform())
                Engine::Services::GetPlatform().OpenUrl(googlePlayUrl);
        });
    _bannerRect = &Object();
    if (Engine::SceneObject* place = room.Get())
        place->SetActive(false);
    Object().Layout().anchoredPosition = {-ScreenWidth(), 0};
    // Off screen, the banner must not take touches either.
    if (auto* group = Object().GetComponent<Engine::PanelGroup>()) {
        group->interactable = false;
        group->blocksRaycasts = false;
    }
}

void NewVersionAvailableUI::OnUpdate(float)
{
    if (_shown)
        return;
    // The minimum only ever moves the banner outwards: parked at -1000, it goes to -1600 when the
    // canvas widens to 1600 and stays at -1000 when it narrows to 800.
    if (Engine::SceneObject* banner = _bannerRect.Get())
        banner->Layout().anchoredPosition.x = std::min(banner->Layout().anchoredPosition.x, -ScreenWidth());
}

void NewVersionAvailableUI::OnEnabled()
{
    if (VersionManager* manager = versions.Get())
        _subscription = manager->OnLatestVersionFetched.SubscribeScoped(
            [this](const Version& current, const Version& latest) { OnLatestVersionFetched(current, latest); });
}

void NewVersionAvailableUI::OnLatestVersionFetched(const Version& current, const Version& latest)
{
    if (!(latest > current))
        return;
    Ostrel::Utils::DebugX::Log("New version available: " + latest.ToString() + "(latest) > " + current.ToString() + "(current)!");
    ShowBanner();
}

void NewVersionAvailableUI::ShowBanner()
{
    Engine::SceneObject* banner = _bannerRect.Get();
    if (!banner)
        return;
    // A slide left from an earlier report would compete with the new one for the same position.
    GetScene().Tweens().Kill(*banner);
    // Has to be set before sliding, or OnUpdate would push the banner back out on each frame.
    _shown = true;
    if (Engine::SceneObject* place = room.Get())
        place->SetActive(true);
    banner->Layout().anchoredPosition = {-ScreenWidth(), 0};
    GetScene().Tweens().Slide(*banner, {0, 0}, transitionDuration);
    if (auto* group = banner->GetComponent<Engine::PanelGroup>()) {
        group->interactable = true;
        group->blocksRaycasts = true;
    }
}

}  // namespace Keyloom::Version
