dm_fuzz(rle SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/rle.cpp LIBS dm_rle dm_toolwriters)
