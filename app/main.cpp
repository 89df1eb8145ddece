// Placeholder until the binary's start-up lands.
int main() { return 0; }
