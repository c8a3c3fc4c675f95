namespace Data { int placeholder = 0; }
