dm_fuzz(font SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/font.cpp LIBS dm_sprites dm_rle dm_toolwriters)
