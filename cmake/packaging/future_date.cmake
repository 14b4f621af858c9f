# vormikan_warn_of_future_date(RELEASE_DATE): warns where RELEASE_DATE
# (YYYY-MM-DD), the date of every file in every package, is after today by
# the clock. The release command refuses such a date; a package target only
# says so.
function(vormikan_warn_of_future_date release_date)
    # Today is the clock's, not a SOURCE_DATE_EPOCH's, which string(TIMESTAMP) takes.
    set(epoch "$ENV{SOURCE_DATE_EPOCH}")
    unset(ENV{SOURCE_DATE_EPOCH})
    string(TIMESTAMP today "%Y-%m-%d" UTC)
    set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
    if(release_date STRGREATER today)
        message(WARNING "The release date, ${release_date} (the newest CHANGELOG entry's), "
            "is after today, ${today} (UTC): every file of this package is dated in the "
            "future, and a build that depends on it will write vormikan's tables again at every "
            "build. The release command refuses such a date.")
    endif()
endfunction()
