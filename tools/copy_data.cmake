# Copies the committed part of the file set (SRC) into the build's set (DST).
if(IS_DIRECTORY "${SRC}")
    file(COPY "${SRC}/" DESTINATION "${DST}")
endif()
