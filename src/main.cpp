// ferro-club: the Ferro Club client.
#include <cstdio>

int main() {
    std::printf("Ferro Club %s\n", FERRO_VERSION);
    return 0;
}
