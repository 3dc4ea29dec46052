// The yardstick of a process start: linked to QtCore and nothing else, it
// loads the library and its dependencies, then ends.
#include <QString>

int main()
{
    // Using the library keeps the linker from dropping it.
    return QString::number(0).size() == 1 ? 0 : 1;
}
