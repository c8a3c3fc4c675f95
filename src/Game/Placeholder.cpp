namespace Game { int placeholder = 0; }
