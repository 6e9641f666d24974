#pragma once
// Fits the world camera to the screen's shape: of the shapes it is given it takes the one nearest
// the screen's, then sizes the camera to show that shape's width across and keeps the bottom of
// the view at a fixed height, so the world backdrop fills a phone and a wide desktop window alike.
// It resizes when it starts and again whenever the screen changes by more than 2 pixels in either
// direction (smaller changes are the jitter of a window being dragged).

#include <vector>

#include "engine/Core/Camera.h"
#include "engine/Core/Component.h"
#include "engine/Core/Handle.h"
#include "utils/Runtime/Components/AspectRatioSettings.h"

namespace Ostrel::Utils {

class CameraResizer : public Engine::Component {
public:
    static constexpr float ResizeThreshold = 2;

    std::vector<AspectRatioSettings> aspectRatioSettings;

    // Fits the camera to the current screen now. Without settings, or with no camera on the
    // object, it logs an error and changes nothing; the next frame tries again.
    void Resize();
    // The entry nearest the shape width ÷ height; ties keep the earlier entry. Null when there are
    // no entries.
    const AspectRatioSettings* GetAspectRatioSettings(float height, float width) const;
    // Orders the entries widest shape first.
    void Sort();

    Engine::Camera* GetCamera() const { return _camera.Get(); }

protected:
    void OnStarted() override;
    void OnUpdate(float deltaTime) override;

private:
    Engine::Handle<Engine::Camera> _camera;
    float _screenWidth = 0;
    float _screenHeight = 0;
};

}  // namespace Ostrel::Utils
