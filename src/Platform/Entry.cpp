// placeholder until the platform layer lands
int main() { return 0; }
