# vormikan_read_changelog(FILE): reads the version and the release date
# from the newest entry of FILE, the project's Debian-format CHANGELOG,
# which is the one place they are written:
#
#   vormikan (1.0) unstable; urgency=medium
#   ...
#    -- The vormikan developers <...>  Tue, 22 Dec 2026 00:00:00 +0000
#
# and sets, for the build to use:
#
#   VORMIKAN_VERSION              1.0
#   VORMIKAN_RELEASE_DATE         2026-12-22
#   VORMIKAN_RELEASE_YEAR         2026
#   VORMIKAN_RELEASE_MONTH        December
#   VORMIKAN_SOURCE_DATE_EPOCH    seconds from 1970-01-01 to that day, 00:00 UTC
#
# Every date and file time the build writes comes from here, so the same
# commit gives the same bytes whenever it is built. It runs before project(),
# which takes the version from it.

function(vormikan_read_changelog file)
    file(STRINGS "${file}" head LIMIT_COUNT 1)
    if(NOT head MATCHES "^vormikan \\(([0-9]+(\\.[0-9]+)*)\\) ")
        message(FATAL_ERROR "${file} begins with \"${head}\", not with \"vormikan (VERSION) ...\"")
    endif()
    set(version "${CMAKE_MATCH_1}")

    # The trailer line of the newest entry: " -- NAME <ADDRESS>  DAY, DD MON YYYY ..."
    file(STRINGS "${file}" trailers REGEX "^ -- ")
    list(GET trailers 0 trailer)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    if(NOT trailer MATCHES "^ -- [^<]+ <[^>]+>  (Mon|Tue|Wed|Thu|Fri|Sat|Sun), ([0-9][0-9]?) (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) ([0-9][0-9][0-9][0-9]) [0-9][0-9]:[0-9][0-9]:[0-9][0-9] [+-][0-9][0-9][0-9][0-9]$")
        message(FATAL_ERROR "${file}: the newest entry's trailer line is \"${trailer}\", not \" -- NAME <ADDRESS>  Tue, 22 Dec 2026 00:00:00 +0000\"")
    endif()
    set(weekday "${CMAKE_MATCH_1}")
    math(EXPR day "${CMAKE_MATCH_2}")
    list(FIND months "${CMAKE_MATCH_3}" month_index)
    math(EXPR month "${month_index} + 1")
    math(EXPR year "${CMAKE_MATCH_4}")

    set(month_names January February March April May June July August September
        October November December)
    list(GET month_names ${month_index} month_name)

    # Days since 1970-01-01 of a date in the proleptic Gregorian calendar, counted
    # in eras of 400 years that start on 1 March, so that the leap day comes last.
    set(y ${year})
    if(month LESS_EQUAL 2)
        math(EXPR y "${y} - 1")
        math(EXPR shifted_month "${month} + 9")
    else()
        math(EXPR shifted_month "${month} - 3")
    endif()
    math(EXPR era "${y} / 400")
    math(EXPR year_of_era "${y} - ${era} * 400")
    math(EXPR day_of_year "(153 * ${shifted_month} + 2) / 5 + ${day} - 1")
    math(EXPR day_of_era
        "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
    math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")

    # 1970-01-01 was a Thursday. A wrong day name would go into the Debian
    # changelog as it stands.
    set(day_names Thu Fri Sat Sun Mon Tue Wed)
    math(EXPR weekday_index "${days} % 7")
    list(GET day_names ${weekday_index} actual_weekday)
    if(NOT weekday STREQUAL actual_weekday)
        message(FATAL_ERROR "${file}: the newest entry is dated ${weekday}, ${day} ${CMAKE_MATCH_3} ${year}, but that day is a ${actual_weekday}")
    endif()

    math(EXPR epoch "${days} * 86400")
    if(month LESS 10)
        set(month "0${month}")
    endif()
    if(day LESS 10)
        set(day "0${day}")
    endif()
    set(VORMIKAN_VERSION "${version}" PARENT_SCOPE)
    set(VORMIKAN_RELEASE_DATE "${year}-${month}-${day}" PARENT_SCOPE)
    set(VORMIKAN_RELEASE_YEAR "${year}" PARENT_SCOPE)
    set(VORMIKAN_RELEASE_MONTH "${month_name}" PARENT_SCOPE)
    set(VORMIKAN_SOURCE_DATE_EPOCH "${epoch}" PARENT_SCOPE)
endfunction()
