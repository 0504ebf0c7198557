// A program that runs the entry protocol without an application object.
#include "qel_program.h"

int main()
{
    return gRunApplication(cApplication::atGame);
}
