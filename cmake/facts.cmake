# The facts that every generated text and package takes, in one file of the
# build folder (VORMIKAN_FACTS_FILE), written at configure time and only
# where one of them changed: the texts made from it (vormikan_text, the
# Debian copyright file) depend on it, so that a new version, release date,
# maintainer or home page reaches every one of them at the next build, and
# nothing else makes them again.
set(VORMIKAN_FACTS_FILE ${PROJECT_BINARY_DIR}/vormikan_facts.cmake)
set(facts "# The release facts, written by cmake/facts.cmake.\n")
foreach(name PROJECT_NAME PROJECT_VERSION PROJECT_DESCRIPTION VORMIKAN_HOMEPAGE
             VORMIKAN_MAINTAINER VORMIKAN_RELEASE_DATE VORMIKAN_RELEASE_YEAR
             VORMIKAN_RELEASE_MONTH VORMIKAN_SOURCE_DATE_EPOCH)
    string(APPEND facts "set(${name} [==[${${name}}]==])\n")
endforeach()
file(WRITE ${VORMIKAN_FACTS_FILE}.new "${facts}")
file(COPY_FILE ${VORMIKAN_FACTS_FILE}.new ${VORMIKAN_FACTS_FILE} ONLY_IF_DIFFERENT)
file(REMOVE ${VORMIKAN_FACTS_FILE}.new)
