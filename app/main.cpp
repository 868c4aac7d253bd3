// Placeholder until the terminal layer is built.
int main() { return 0; }
