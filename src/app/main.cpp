/*
 * Calls failWritesToClosedConnections, then returns StartUp's exit status.
 */
#include "app/StartUp.h"
#include "platform/EndSignals.h"

int main(int argc, char **argv)
{
    failWritesToClosedConnections();
    return StartUp(argc, argv);
}
