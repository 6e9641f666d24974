#include "game/Modal/ModalTextFlowUI.h"

#include <algorithm>

#include "engine/Core/Scene.h"
#include "engine/UI/TextLayout.h"
#include "game/Settings/TextScaleUI.h"
#include "game/Settings/AccessibilitySettings.h"
#include "utils/Runtime/Components/ScreenLayoutSlot.h"
#include "utils/Runtime/Layout/ScreenLayout.h"

namespace Keyloom::Modal {

namespace {

constexpr float SmallestScale = 0.75f;

// The full width of the parent, `height` tall, its top at `y`, `inset` in from both sides.
Engine::RectLayout Row(float y, float height, float inset)
{
    return Engine::RectLayout{{0, 0}, {1, 0}, {0.5f, 0}, {0, y}, {-2 * inset, height}};
}

}  // namespace

void ModalTextFlowUI::OnCreated()
{
    const auto keep = [this](Engine::SceneObject* object) {
        if (object)
            _designed.push_back({object, object->Layout()});
    };
    keep(box.Get());
    keep(titleBar.Get());
    for (const auto& label : {title, message, detail, helpText, helpLegend})
        keep(label ? &label->Object() : nullptr);
    keep(help.Get());
    keep(helpExample.Get());
    for (const auto& button : buttons)
        keep(button.Get());
}

void ModalTextFlowUI::OnUpdate(float)
{
    // Each frame from the designer's rectangles for this window's shape, so a turn of the window
    // or a change of text is laid out afresh; layout and drawing come after the updates, so the
    // step back is never seen.
    if (_flowed) {
        Restore();
        _flowed = false;
    }
    Engine::SceneObject* boxObject = box.Get();
    const bool tooTall = boxObject && boxObject->Layout().sizeDelta.y > GetScene().CanvasSize().y - 2 * sideMargin;
    // A message longer than the designer's rectangle holds (a question that also says what its
    // answer costs) would run up under the title band.
    // Measured in the designer's rectangles, not in last frame's (which may be flowed ones).
    const Engine::Label* text = message.Get();
    Engine::Rect designed{};
    if (text && boxObject)
        designed = text->Object().Layout().Resolve({0, 0, boxObject->Layout().sizeDelta.x, boxObject->Layout().sizeDelta.y});
    const bool overflows = text && !text->text.empty() && designed.width > 0 && TextHeight(*text, designed.width) > designed.height + 1;
    if (TextScale() > 1 || tooTall || overflows) {
        Flow();
        _flowed = true;
    }
}

float ModalTextFlowUI::TextScale() const
{
    return Settings::AccessibilitySettings::CurrentOf(accessibility.Get()).TextScale();
}

void ModalTextFlowUI::Restore()
{
    const auto orientation = Ostrel::Utils::OrientationOf(GetScene().CanvasSize());
    for (const Kept& kept : _designed)
        if (Engine::SceneObject* object = kept.object.Get()) {
            if (auto* slot = object->GetComponent<Ostrel::Utils::ScreenLayoutSlot>())
                slot->Apply(orientation);
            else
                object->Layout() = kept.layout;
        }
    SizeTexts(TextScale());
}

void ModalTextFlowUI::SizeTexts(float scale)
{
    for (const auto& handle : {title, message, detail, helpText, helpLegend})
        if (Engine::Label* label = handle.Get())
            if (const auto* scaled = label->Object().GetComponent<Settings::TextScaleUI>(); scaled && scaled->baseFontSize > 0)
                label->fontSize = scaled->baseFontSize * scale;
}

float ModalTextFlowUI::TextHeight(const Engine::Label& label, float width)
{
    Engine::TextLayout::Settings settings;
    settings.rect = {0, 0, width, 1e6f};
    settings.metrics = Engine::FontMetrics::ForSize(label.fontSize);
    settings.richText = label.richText;
    settings.wordWrap = label.wordWrap;
    const auto lines = Engine::TextLayout::Build(label.text, settings).Lines().size();
    return static_cast<float>(lines) * settings.metrics.lineHeight;
}

void ModalTextFlowUI::Flow()
{
    Engine::SceneObject* boxObject = box.Get();
    if (!boxObject)
        return;
    const float available = GetScene().CanvasSize().y - 2 * sideMargin;
    // The texts as large as the player asked, or, on a window too short for that, as large as
    // fits: smaller in steps until the stack fits, down to three quarters of the normal size.
    const float scale = TextScale();
    float fit = 1;
    while (Stack(fit) > available && scale * fit * 0.95f >= SmallestScale)
        fit *= 0.95f;
}

float ModalTextFlowUI::Stack(float fit)
{
    Engine::SceneObject* boxObject = box.Get();
    SizeTexts(TextScale() * fit);
    const float width = boxObject->Layout().sizeDelta.x;
    const float textWidth = width - 2 * sideMargin;
    float y = 0;
    if (Engine::Label* label = title.Get()) {
        const float height = std::max(TextHeight(*label, textWidth) + 24, 110.f);
        if (Engine::SceneObject* bar = titleBar.Get())
            bar->Layout() = Row(0, height, 0);
        label->Object().Layout() = Row(0, height, 0);
        y = height;
    }
    y += spacing;
    if (Engine::Label* label = message.Get(); label && label->Object().IsActiveInHierarchy() && !label->text.empty()) {
        const float height = TextHeight(*label, textWidth);
        label->Object().Layout() = Row(y, height, sideMargin);
        y += height + spacing;
    }
    if (Engine::SceneObject* content = help.Get(); content && content->IsActiveInHierarchy()) {
        float inside = 0;
        if (Engine::Label* label = helpText.Get()) {
            const float height = TextHeight(*label, textWidth);
            label->Object().Layout() = Row(inside, height, 0);
            inside += height + spacing;
        }
        if (Engine::SceneObject* example = helpExample.Get()) {
            const float height = example->Layout().sizeDelta.y;
            example->Layout().anchoredPosition.y = inside;
            inside += height + spacing;
        }
        if (Engine::Label* label = helpLegend.Get()) {
            const float height = TextHeight(*label, textWidth);
            label->Object().Layout() = Row(inside, height, 0);
            inside += height;
        }
        content->Layout() = Row(y, inside, sideMargin);
        y += inside + spacing;
    } else if (Engine::Label* label = detail.Get(); label && !label->text.empty()) {
        const float height = TextHeight(*label, textWidth);
        label->Object().Layout() = Row(y, height, sideMargin);
        y += height + spacing;
    }
    float buttonsHeight = 0;
    for (const auto& button : buttons)
        if (Engine::SceneObject* object = button.Get()) {
            // A button anchored to the box's bottom follows the box; one anchored to its top is
            // placed below the texts.
            if (object->Layout().anchorMin.y < 1)
                object->Layout().anchoredPosition.y = y;
            buttonsHeight = std::max(buttonsHeight, object->Layout().sizeDelta.y);
        }
    y += buttonsHeight + sideMargin;
    boxObject->Layout().sizeDelta.y = std::min(y, GetScene().CanvasSize().y - 2 * sideMargin);
    return y;
}

}  // namespace Keyloom::Modal
