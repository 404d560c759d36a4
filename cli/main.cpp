#include "cli/convert_command.h"

#include <iostream>

int main(int argc, char** argv)
{
    return lanterna::cli::RunConvertCommand({argv + 1, argv + argc}, std::cout, std::cerr);
}
