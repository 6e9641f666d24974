#include "game/Settings/Colors/LetterPalette.h"

namespace Keyloom::Settings::Colors {

namespace {

using Engine::Color;
using Common::UI::KeyboardButtonState;

// The colours of the colour-blind palette come from Okabe and Ito's set for colour-blind readers:
// its orange and sky blue stay apart under every kind of red-green blindness, and both stay apart
// from grey.
constexpr Color Green = Color::FromRgb(0x00FF00);
constexpr Color Yellow = Color::FromRgb(0xFFEB04);
constexpr Color Grey = Color::FromRgb(0x808080);
constexpr Color Orange = Color::FromRgb(0xE69F00);
constexpr Color SkyBlue = Color::FromRgb(0x56B4E9);
// Grey that reads at 7:1 on black.
constexpr Color LightGrey = Color::FromRgb(0xA6A6A6);
constexpr Color KeyCaptionDark = Color::FromRgb(0x101010);
constexpr Color Black = Color::FromRgb(0x000000);
constexpr Color White = Color::FromRgb(0xFFFFFF);
constexpr Color Clear{0, 0, 0, 0};

bool Found(KeyboardButtonState state)
{
    return state == KeyboardButtonState::CorrectLetter || state == KeyboardButtonState::CorrectLetterAtIncorrectPosition;
}

Color FoundColor(KeyboardButtonState state, bool colorBlind)
{
    if (state == KeyboardButtonState::CorrectLetter)
        return colorBlind ? Orange : Green;
    return colorBlind ? SkyBlue : Yellow;
}

}  // namespace

Color LetterPalette::TerminalColor(KeyboardButtonState state, const Settings::AccessibilityOptions& options)
{
    if (Found(state))
        return FoundColor(state, options.colorBlind);
    return options.highContrast ? LightGrey : Grey;
}

LetterPalette::KeyLook LetterPalette::KeyColors(KeyboardButtonState state, const Settings::AccessibilityOptions& options,
                                                Color designFace, Color designCaption)
{
    if (options.highContrast) {
        if (Found(state))
            return {FoundColor(state, options.colorBlind), Black, White};
        if (state == KeyboardButtonState::IncorrectLetter)
            // Dimmer than an untried key, yet its letter still at 7:1; its frame drops away.
            return {Black, LightGrey, Clear};
        return {Black, White, White};
    }
    if (options.colorBlind && Found(state))
        return {FoundColor(state, true), KeyCaptionDark, Clear};
    return {designFace, designCaption, Clear};
}

std::string_view LetterPalette::ColorName(KeyboardButtonState state, const Settings::AccessibilityOptions& options)
{
    if (state == KeyboardButtonState::CorrectLetter)
        return options.colorBlind ? "ORANGE" : "GREEN";
    if (state == KeyboardButtonState::CorrectLetterAtIncorrectPosition)
        return options.colorBlind ? "BLUE" : "YELLOW";
    return "GREY";
}

std::string_view LetterPalette::ShareSquare(KeyboardButtonState state, const Settings::AccessibilityOptions& options)
{
    if (state == KeyboardButtonState::CorrectLetter)
        return options.colorBlind ? "\xF0\x9F\x9F\xA7" : "\xF0\x9F\x9F\xA9";  // U+1F7E7 orange, U+1F7E9 green square
    if (state == KeyboardButtonState::CorrectLetterAtIncorrectPosition)
        return options.colorBlind ? "\xF0\x9F\x9F\xA6" : "\xF0\x9F\x9F\xA8";  // U+1F7E6 blue, U+1F7E8 yellow square
    return "\xE2\xAC\x9B";  // U+2B1B black square
}

std::string_view LetterPalette::CueMark(KeyboardButtonState state)
{
    if (state == KeyboardButtonState::CorrectLetter)
        return "\xE2\x96\x94";  // U+2594 upper one eighth block
    if (state == KeyboardButtonState::CorrectLetterAtIncorrectPosition)
        return "\xE2\x80\xA2";  // U+2022 bullet
    return " ";
}

}  // namespace Keyloom::Settings::Colors
