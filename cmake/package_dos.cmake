# The DOS build installs the program alone.
install(TARGETS vormikan RUNTIME DESTINATION BIN)
