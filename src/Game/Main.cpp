// placeholder: replaced by the application entry
