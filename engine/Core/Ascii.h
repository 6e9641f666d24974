#pragma once
// ASCII case: header names, URL schemes, markup tags and device ids are compared and re-cased
// byte by byte, whatever the user's locale (std::tolower depends on it, and on the sign of char).

#include <string>
#include <string_view>

namespace Engine {

class Ascii {
public:
    Ascii() = delete;

    static constexpr char ToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

    static std::string ToLower(std::string_view text)
    {
        std::string lower(text);
        for (char& c : lower)
            c = ToLower(c);
        return lower;
    }

    static constexpr char ToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

    static std::string ToUpper(std::string_view text)
    {
        std::string upper(text);
        for (char& c : upper)
            c = ToUpper(c);
        return upper;
    }

    static constexpr bool EqualsIgnoreCase(std::string_view a, std::string_view b)
    {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (ToLower(a[i]) != ToLower(b[i]))
                return false;
        return true;
    }

    static constexpr bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix)
    {
        return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
    }
};

}  // namespace Engine
