# The Windows build installs the program alone.
install(TARGETS vormikan RUNTIME DESTINATION .)
