dm_fuzz(loadbmp SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/loadbmp.cpp LIBS dm_bitmap dm_toolwriters)
