#include "app/Demarrage.h"

int main(int argc, char** argv) {
    return LancerRovantis(argc, argv);
}
