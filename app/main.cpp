/*
 * Hands the arguments, without the program's name, and the standard streams to RunProgram.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/Program.h"

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return Keyloom::App::RunProgram(arguments, std::cin, std::cout, std::cerr);
}
