# vormikan_release_date(): derives from VORMIKAN_RELEASE_DATE (YYYY-MM-DD)
# what the build needs of it:
#
#   VORMIKAN_RELEASE_YEAR         2026
#   VORMIKAN_RELEASE_MONTH        December
#   VORMIKAN_SOURCE_DATE_EPOCH    seconds from 1970-01-01 to that day, 00:00 UTC
#
# Every date and file time the build writes comes from here, so the same
# commit gives the same bytes whenever it is built.

function(vormikan_release_date)
    if(NOT VORMIKAN_RELEASE_DATE MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
        message(FATAL_ERROR "VORMIKAN_RELEASE_DATE is \"${VORMIKAN_RELEASE_DATE}\", not YYYY-MM-DD")
    endif()
    math(EXPR year "${CMAKE_MATCH_1}")
    math(EXPR month "1${CMAKE_MATCH_2} - 100")
    math(EXPR day "1${CMAKE_MATCH_3} - 100")

    set(month_names January February March April May June July August September
        October November December)
    math(EXPR month_index "${month} - 1")
    list(GET month_names ${month_index} month_name)
    set(VORMIKAN_RELEASE_MONTH ${month_name} PARENT_SCOPE)
    set(VORMIKAN_RELEASE_YEAR ${year} PARENT_SCOPE)

    # Days since 1970-01-01 of a date in the proleptic Gregorian calendar, counted
    # in eras of 400 years that start on 1 March, so that the leap day comes last.
    if(month LESS_EQUAL 2)
        math(EXPR year "${year} - 1")
        math(EXPR shifted_month "${month} + 9")
    else()
        math(EXPR shifted_month "${month} - 3")
    endif()
    math(EXPR era "${year} / 400")
    math(EXPR year_of_era "${year} - ${era} * 400")
    math(EXPR day_of_year "(153 * ${shifted_month} + 2) / 5 + ${day} - 1")
    math(EXPR day_of_era
        "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
    math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
    math(EXPR epoch "${days} * 86400")
    set(VORMIKAN_SOURCE_DATE_EPOCH ${epoch} PARENT_SCOPE)
endfunction()
