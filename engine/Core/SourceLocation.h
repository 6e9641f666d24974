#pragma once
// The caller's source file and line, taken as a default argument. std::source_location would do,
// but neither clang 14 on libstdc++ nor libc++ 13 (the web build) has it; the compiler builtins
// behind it exist in GCC and clang alike.

namespace Engine {

class SourceLocation {
public:
    static constexpr SourceLocation Current(const char* file = __builtin_FILE(), int line = __builtin_LINE()) noexcept
    {
        SourceLocation location;
        location._file = file;
        location._line = line;
        return location;
    }

    constexpr const char* file_name() const noexcept { return _file; }
    constexpr int line() const noexcept { return _line; }

private:
    const char* _file = "";
    int _line = 0;
};

}  // namespace Engine
