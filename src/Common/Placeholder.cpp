namespace Common { int placeholder = 0; }
