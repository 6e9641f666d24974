/*
 * Checks how SDL events turn into the engine's queued input, and the canvas scaling that places
 * them. Events are built by hand, so no window or device is needed; Feed runs them through the
 * fixture's mapper into its Input and hands back what was queued. Tests that look at positions
 * call Window first, since it sets the mapping. The mapper remembers held buttons, fingers and
 * shortcuts from one event to the next, so the order inside a batch is part of each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Input/Input.h"
#include "engine/Core/CanvasMapping.h"
#include "engine/backend/sdl/SdlInputMapper.h"

namespace {

using Engine::CanvasMapping;
using Engine::InputEvent;
using Engine::KeyCode;
using Engine::Vec2;
using Kind = Engine::InputEvent::Kind;

constexpr Vec2 Canvas{1080, 1920};

TEST(CanvasMappingTest, FitsAndCentresWithBars)
{
    struct Case {
        Vec2 output;
        float scale;
        Vec2 offset;
    };
    // The smaller of the two side ratios is the scale, and the space left over is halved into the
    // offset. For 800 x 960 that is min(0.74, 0.5) = 0.5, a canvas 540 wide, and (800 - 540) / 2 =
    // 130. The landscape case leaves 1312.5, half of which is 656.25, so the expected 656 also
    // shows that offsets are whole numbers.
    const Case cases[] = {
        {{540, 960}, 0.5f, {0, 0}},        // exactly 9:16
        {{1080, 1920}, 1, {0, 0}},         // the canvas itself
        {{800, 960}, 0.5f, {130, 0}},      // too wide: bars left and right
        {{540, 1200}, 0.5f, {0, 120}},     // too tall: bars above and below
        {{1920, 1080}, 0.5625f, {656, 0}}, // a landscape screen
    };
    for (const auto& c : cases) {
        const auto m = CanvasMapping::Fit(Canvas, c.output);
        EXPECT_FLOAT_EQ(m.Scale(), c.scale) << c.output.x << "x" << c.output.y;
        EXPECT_EQ(m.Offset(), c.offset) << c.output.x << "x" << c.output.y;
        // The two directions undo each other.
        const Vec2 back = m.ToCanvas(m.ToOutput({270, 1500}));
        // Scaling there and back in floats may lose the last digits, hence a tolerance instead of
        // equality.
        EXPECT_NEAR(back.x, 270, 1e-3);
        EXPECT_NEAR(back.y, 1500, 1e-3);
    }
    // A minimised window maps every point off the canvas instead of dividing by zero.
    const auto none = CanvasMapping::Fit(Canvas, {0, 0});
    const Vec2 p = none.ToCanvas({10, 10});
    // The extra parentheses keep the commas inside the braces from splitting the macro's argument.
    EXPECT_FALSE((Engine::Rect{0, 0, Canvas.x, Canvas.y}.Contains(p)));
}

// GoogleTest builds a new fixture for each test, so mapper and input start empty every time, but
// what is held carries over between Feed calls within one test.
class SdlInputMapperTest : public ::testing::Test {
protected:
    Engine::SdlInputMapper mapper;
    Engine::Input input;

    // Mouse events carry window points, while fingers carry fractions of the window, so the mapper
    // needs the size as well as the mapping.
    void Window(Vec2 size) { mapper.SetWindow(CanvasMapping::Fit(Canvas, size), size); }

    std::vector<InputEvent> Feed(const std::vector<SDL_Event>& events)
    {
        for (const auto& e : events)
            mapper.Translate(e, input);
        // Taking the queue also empties it, so each call returns the events of its own batch
        // alone.
        return input.TakeQueued();
    }

    // The default `which` of 0 stands for an ordinary mouse; SDL_TOUCH_MOUSEID marks a mouse event
    // that SDL made from a finger.
    static SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT)
    {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event Motion(int x, int y, Uint32 which = 0)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    // x and y are fractions from 0 to 1, not pixels. The touch device is the same throughout, so
    // the finger id alone tells fingers apart.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y)
    {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // The event holds its text in a fixed array; SDL_strlcpy cuts what does not fit and still ends
    // it with a NUL.
    static SDL_Event Text(const char* utf8)
    {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
        return e;
    }
    // The modifiers travel in the event itself, so the tests do not depend on the real keyboard's
    // state.
    static SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE)
    {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        return e;
    }
};

TEST_F(SdlInputMapperTest, MouseLandsOnTheSameCanvasPointAtTwoWindowSizes)
{
    struct Case {
        Vec2 window;
        int x, y;  // window point over canvas (540, 1440)
    };
    // 540 x 960 fills the window; 800 x 960 has 130-point bars on each side.
    for (const Case& c : {Case{{540, 960}, 270, 720}, Case{{800, 960}, 400, 720}}) {
        // At 540 x 960 the scale is 0.5, so 270 / 0.5 = 540 and 720 / 0.5 = 1440. At 800 x 960 the
        // bar comes off first: (400 - 130) / 0.5 = 540. The move of (10, 5) then counts double on
        // the canvas, giving (560, 1450).
        Window(c.window);
        const auto events = Feed({Button(SDL_MOUSEBUTTONDOWN, c.x, c.y), Motion(c.x + 10, c.y + 5), Button(SDL_MOUSEBUTTONUP, c.x + 10, c.y + 5)});
        ASSERT_EQ(events.size(), 3u) << c.window.x;
        EXPECT_EQ(events[0].kind, Kind::TouchDown);
        EXPECT_EQ(events[0].position, (Vec2{540, 1440})) << c.window.x;
        EXPECT_EQ(events[0].pointer, 0);
        EXPECT_EQ(events[1].kind, Kind::TouchMove);
        EXPECT_EQ(events[1].position, (Vec2{560, 1450}));
        EXPECT_EQ(events[2].kind, Kind::TouchUp);
    }
    // A click on the bar lands off the canvas, where no control can be.
    Window({800, 960});
    const auto bar = Feed({Button(SDL_MOUSEBUTTONDOWN, 20, 500)});
    ASSERT_EQ(bar.size(), 1u);
    // x is (20 - 130) / 0.5 = -220. The press is still queued, not dropped or clamped to the edge.
    EXPECT_LT(bar[0].position.x, 0);
}

TEST_F(SdlInputMapperTest, MouseIsATouchOnlyWhileItsLeftButtonIsHeld)
{
    Window({540, 960});
    // One batch, so each event meets the state left by those before it: had the right button
    // counted as a press, the left release after it would queue a TouchUp. The copies SDL makes of
    // a finger must be dropped because the finger events report the same touch, which would
    // otherwise arrive twice.
    const auto events = Feed({
        Motion(10, 10),                                         // hovering is no touch
        Button(SDL_MOUSEBUTTONDOWN, 10, 10, 0, SDL_BUTTON_RIGHT),
        Button(SDL_MOUSEBUTTONUP, 10, 10),                      // released without a press here
        Button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID), // SDL's copy of a finger
        Motion(20, 20, SDL_TOUCH_MOUSEID),
        Button(SDL_MOUSEBUTTONUP, 20, 20, SDL_TOUCH_MOUSEID),
    });
    EXPECT_TRUE(events.empty()) << events.size() << " events";
}

TEST_F(SdlInputMapperTest, FingersMapFromWindowFractionsAndKeepTheirPointers)
{
    for (Vec2 window : {Vec2{540, 960}, Vec2{800, 960}}) {
        // At 800 x 960 a fraction of 0.5 is 400 points across, and (400 - 130) / 0.5 = 540; 0.25
        // down is 240 points, or 480 on the canvas. Every finger that went down is lifted by the
        // end of the batch, so the second window size starts with all pointers free.
        Window(window);
        // Canvas (540, 960) is the centre of the window whatever its shape.
        const auto events = Feed({
            Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f),
            Finger(SDL_FINGERDOWN, 78, 0.5f, 0.25f),
            Finger(SDL_FINGERMOTION, 77, 0.5f, 0.75f),
            Finger(SDL_FINGERUP, 77, 0.5f, 0.75f),
            Finger(SDL_FINGERDOWN, 79, 0.5f, 0.5f),  // reuses the freed pointer
            Finger(SDL_FINGERMOTION, 99, 0.1f, 0.1f), // never went down: ignored
            Finger(SDL_FINGERUP, 78, 0.5f, 0.25f),
            Finger(SDL_FINGERUP, 79, 0.5f, 0.5f),
        });
        // Eight events go in and the motion of finger 99 queues nothing, so the indexes below skip
        // it.
        ASSERT_EQ(events.size(), 7u);
        EXPECT_EQ(events[0].position, (Vec2{540, 960})) << window.x;
        EXPECT_EQ(events[1].position, (Vec2{540, 480})) << window.x;
        EXPECT_EQ(events[2].position, (Vec2{540, 1440})) << window.x;
        const int first = events[0].pointer, second = events[1].pointer;
        EXPECT_NE(first, 0) << "pointer 0 is the mouse";
        EXPECT_NE(first, second);
        EXPECT_EQ(events[2].pointer, first);
        EXPECT_EQ(events[3].kind, Kind::TouchUp);
        // Finger 79 gets the pointer that 77 gave up, while 78, still down, keeps its own.
        EXPECT_EQ(events[4].pointer, first);
        EXPECT_EQ(events[5].pointer, second);
        EXPECT_EQ(events[6].pointer, first);
    }
}

TEST_F(SdlInputMapperTest, KeysOfTheGameAndNoShortcuts)
{
    // A character key maps to None here because its text event types it; mapping the key as well
    // would type it twice.
    const struct {
        SDL_Keycode sym;
        KeyCode key;
    } table[] = {
        {SDLK_a, KeyCode::A},           {SDLK_z, KeyCode::Z},          {SDLK_q, KeyCode::Q},
        {SDLK_RETURN, KeyCode::Return}, {SDLK_KP_ENTER, KeyCode::Return}, {SDLK_BACKSPACE, KeyCode::Backspace},
        {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_AC_BACK, KeyCode::Escape}, {SDLK_SPACE, KeyCode::Space},
        {SDLK_LEFT, KeyCode::Left},     {SDLK_F1, KeyCode::None},       {SDLK_TAB, KeyCode::Tab},
        // Their characters come as text, whatever key the layout puts them on.
        {SDLK_1, KeyCode::None},        {SDLK_MINUS, KeyCode::None},    {SDLK_HASH, KeyCode::None},
    };
    for (const auto& row : table)
        EXPECT_EQ(Engine::SdlInputMapper::MapKey(row.sym), row.key) << SDL_GetKeyName(row.sym);

    const auto events = Feed({Key(SDL_KEYDOWN, SDLK_w), Key(SDL_KEYDOWN, SDLK_q, KMOD_LCTRL), Key(SDL_KEYUP, SDLK_w, KMOD_LCTRL),
                              Key(SDL_KEYDOWN, SDLK_F5), Key(SDL_KEYDOWN, SDLK_e, KMOD_LSHIFT)});
    // Of the five, the Ctrl+Q press and F5 queue nothing.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, Kind::KeyDown);
    EXPECT_EQ(events[0].key, KeyCode::W);
    EXPECT_EQ(events[1].kind, Kind::KeyUp) << "a release counts even with a modifier held, so no key sticks";
    EXPECT_EQ(events[1].key, KeyCode::W);
    EXPECT_EQ(events[2].key, KeyCode::E) << "Shift still types the letter";

    const auto tabs = Feed({Key(SDL_KEYDOWN, SDLK_TAB), Key(SDL_KEYDOWN, SDLK_TAB, KMOD_LSHIFT), Key(SDL_KEYDOWN, SDLK_TAB, KMOD_RSHIFT)});
    ASSERT_EQ(tabs.size(), 3u);
    EXPECT_EQ(tabs[0].key, KeyCode::Tab);
    EXPECT_EQ(tabs[1].key, KeyCode::BackTab) << "Shift+Tab goes backwards";
    EXPECT_EQ(tabs[2].key, KeyCode::BackTab);

}

// A press as SDL reports it: the key, the text the layout made of it, the release.
TEST_F(SdlInputMapperTest, CharactersBeyondLettersComeFromTheLayoutsTextOnce)
{
    // Null text stands for a press from which the layout made no character, so no text event is
    // sent.
    const auto press = [](SDL_Keycode sym, Uint16 mod, const char* text) {
        std::vector<SDL_Event> events{Key(SDL_KEYDOWN, sym, mod)};
        if (text)
            events.push_back(Text(text));
        events.push_back(Key(SDL_KEYUP, sym, mod));
        return events;
    };
    // The key and its modifiers decide only whether text may type; the text decides what. The same
    // Shift+3 gives Hash for "#" and nothing for a pound sign, and the French key types 3 though
    // its own code is a quote. Right Alt lets text through, as AltGr does on many layouts, while
    // left Alt and Ctrl block it. A letter or space comes from its key event, so its text must not
    // add a second press.
    const struct {
        const char* what;
        std::vector<SDL_Event> events;
        std::vector<KeyCode> typed;  // each pressed and released once
    } table[] = {
        {"3", press(SDLK_3, KMOD_NONE, "3"), {KeyCode::Digit3}},
        {"US Shift+3", press(SDLK_3, KMOD_LSHIFT, "#"), {KeyCode::Hash}},
        {"UK Shift+3", press(SDLK_3, KMOD_LSHIFT, "\xC2\xA3"), {}},
        {"German Shift+3", press(SDLK_3, KMOD_RSHIFT, "\xC2\xA7"), {}},
        {"French 3 key", press(SDLK_QUOTEDBL, KMOD_NONE, "\""), {}},
        {"French Shift+3 key", press(SDLK_QUOTEDBL, KMOD_LSHIFT, "3"), {KeyCode::Digit3}},
        {"UK # key", press(SDLK_HASH, KMOD_NONE, "#"), {KeyCode::Hash}},
        {"AltGr+3", press(SDLK_3, KMOD_RALT, "#"), {KeyCode::Hash}},
        {"Shift+3 without text", press(SDLK_3, KMOD_LSHIFT, nullptr), {}},
        {"Alt+3 is a shortcut", press(SDLK_3, KMOD_LALT, "3"), {}},
        {"Ctrl+Shift+3 is a shortcut", press(SDLK_3, KMOD_LCTRL | KMOD_LSHIFT, "#"), {}},
        {"minus", press(SDLK_MINUS, KMOD_NONE, "-"), {KeyCode::Minus}},
        {"keypad minus", press(SDLK_KP_MINUS, KMOD_NONE, "-"), {KeyCode::Minus}},
        {"keypad 4", press(SDLK_KP_4, KMOD_NUM, "4"), {KeyCode::Digit4}},
        {"letter", press(SDLK_a, KMOD_NONE, "a"), {KeyCode::A}},
        {"space", press(SDLK_SPACE, KMOD_NONE, " "), {KeyCode::Space}},
        {"several at once", {Text("#4\xC2\xA3-0")}, {KeyCode::Hash, KeyCode::Digit4, KeyCode::Minus, KeyCode::Digit0}},
    };
    for (const auto& row : table) {
        // A new mapper for each row keeps a shortcut's blocked text from reaching into the next
        // row; the shared input is emptied below instead.
        Engine::SdlInputMapper fresh;
        for (const auto& e : row.events)
            fresh.Translate(e, input);
        std::vector<std::pair<Kind, KeyCode>> expected;
        // Text has no release of its own, so a character must arrive as a press and release
        // together, or its key would stay held.
        for (const KeyCode key : row.typed) {
            expected.emplace_back(Kind::KeyDown, key);
            expected.emplace_back(Kind::KeyUp, key);
        }
        std::vector<std::pair<Kind, KeyCode>> got;
        for (const auto& e : input.TakeQueued())
            got.emplace_back(e.kind, e.key);
        EXPECT_EQ(got, expected) << row.what;
    }

    // A shortcut's text is dropped, the next plain press types again.
    const auto afterShortcut = Feed({Key(SDL_KEYDOWN, SDLK_3, KMOD_LCTRL), Text("3"), Key(SDL_KEYDOWN, SDLK_3, KMOD_LSHIFT), Text("#")});
    // The two are the press and release of the one "#"; had the "3" got through there would be
    // four.
    ASSERT_EQ(afterShortcut.size(), 2u);
    EXPECT_EQ(afterShortcut[0].key, KeyCode::Hash);
}

}  // namespace
