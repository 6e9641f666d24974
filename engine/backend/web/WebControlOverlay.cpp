/*
 * Keeps the page's list of buttons in step with the controls in the window and turns activated
 * button names back into taps. Update builds entries for the page and handles for the game side by
 * side, and PressActivated finds a name in the entries and taps the handle at the same index. The
 * two lists must therefore keep the same order, and a press finds nothing until Update has run.
 */
#include "engine/backend/web/WebControlOverlay.h"

#include <cmath>
#include <utility>

#include "engine/Core/Scene.h"
#include "engine/Core/SceneObject.h"
#include "engine/UI/Control.h"
#include "engine/UI/ControlRects.h"
#include "engine/UI/InputRouter.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <cstdlib>
#endif

namespace Engine {
namespace {

#ifdef __EMSCRIPTEN__

EM_JS(void, KeyloomSetControls, (const char* json), {
    if (Module.onKeyloomControls)
        Module.onKeyloomControls(UTF8ToString(json));
});

// The names of the buttons pressed since the last call, one a line; null for none.
EM_JS(char*, KeyloomTakeActivated, (), {
    const names = Module.keyloomActivated;
    if (!names || names.length === 0)
        return 0;
    const text = names.splice(0, names.length).join("\n");
    return allocateUTF8(text);
});

void SendToPage(const std::string& json) { KeyloomSetControls(json.c_str()); }

std::vector<std::string> TakeFromPage()
{
    std::vector<std::string> names;
    char* text = KeyloomTakeActivated();
    if (!text)
        return names;
    std::string line;
    for (const char* at = text;; ++at) {
        if (*at == '\n' || *at == '\0') {
            // The moved-from string has no promised content, so it is cleared before the next
            // name. The terminator closes the last name: "a", a line break and "b" give two names.
            names.push_back(std::move(line));
            line.clear();
            if (*at == '\0')
                break;
        } else {
            line += *at;
        }
    }
    // allocateUTF8 takes the text from malloc, so this side owns it and must free it.
    std::free(text);
    return names;
}

#endif

}  // namespace

WebControlOverlay::WebControlOverlay(Sender send, ActivatedSource takeActivated)
    : _send(std::move(send)), _takeActivated(std::move(takeActivated))
{
#ifdef __EMSCRIPTEN__
    if (!_send)
        _send = SendToPage;
    if (!_takeActivated)
        _takeActivated = TakeFromPage;
#endif
}

void WebControlOverlay::Update(Scene& scene)
{
    std::vector<Entry> entries;
    std::vector<Handle<const Control>> controls;
    for (const ControlRect& placed : ControlRects::InWindow(scene)) {
        const Rect& r = placed.rect;
        // Whole pixels keep tiny movements from causing a new list: an x going from 10.2 to 10.4
        // stays 10.
        entries.push_back({placed.name, placed.control->AccessibleLabel(), placed.control->AccessiblePressed(),
                           {std::round(r.x), std::round(r.y), std::round(r.width), std::round(r.height)}});
        controls.emplace_back(placed.control);
    }
    // Replaced even when nothing is sent: a control recreated with the same name, label and place
    // gives equal entries, but its old handle would no longer reach it.
    _controls = std::move(controls);
    // _sent lets the first list go out even when it is empty and so equals the initial _entries.
    if (_sent && entries == _entries)
        return;
    _entries = std::move(entries);
    _sent = true;
    if (_send)
        _send(Encode(_entries));
}

bool WebControlOverlay::PressActivated(Scene& scene)
{
    if (!_takeActivated)
        return false;
    bool pressed = false;
    for (const std::string& name : _takeActivated()) {
        for (std::size_t i = 0; i < _entries.size() && i < _controls.size(); ++i) {
            if (_entries[i].name != name)
                continue;
            // The control may have gone since the last Update; its press is then dropped. The
            // first entry with the name decides, and later duplicates are not tried.
            if (const Control* control = _controls[i].Get())
                pressed = InputRouter::Of(scene).Tap(control->Object()) || pressed;
            break;
        }
    }
    return pressed;
}

// A control without a pressed state gives, for example, [["play","Play",null,10,20,30,40]].
std::string WebControlOverlay::Encode(const std::vector<Entry>& entries)
{
    // Written by hand rather than through a JSON library: it is the only JSON the page's wasm
    // writes on every change, and the library's writer costs more code than this.
    std::string json = "[";
    const auto number = [&](float value) { json += std::to_string(std::lround(value)); };
    for (const Entry& entry : entries) {
        if (json.size() > 1)
            json += ',';
        json += '[';
        for (const std::string* text : {&entry.name, &entry.label}) {
            json += '"';
            for (char c : *text) {
                if (c == '"' || c == '\\') {
                    json += '\\';
                    json += c;
                } else if (static_cast<unsigned char>(c) < 0x20) {
                    // The test above compares as unsigned because, where char is signed, the bytes
                    // of non-ASCII UTF-8 are negative and would be taken for control characters.
                    json += ' ';
                } else {
                    // Bytes that are no UTF-8 reach the page as U+FFFD, where its decoder meets them.
                    json += c;
                }
            }
            json += "\",";
        }
        json += entry.pressed ? (*entry.pressed ? "true," : "false,") : "null,";
        for (float value : {entry.rect.x, entry.rect.y, entry.rect.width, entry.rect.height}) {
            number(value);
            json += ',';
        }
        // Each number leaves a comma behind; the last one is turned into the entry's closing
        // bracket.
        json.back() = ']';
    }
    return json + "]";
}

}  // namespace Engine
