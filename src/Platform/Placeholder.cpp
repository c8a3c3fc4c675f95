namespace Platform { int placeholder = 0; }
