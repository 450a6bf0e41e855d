dm_fuzz(spr SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/spr.cpp LIBS dm_sprites dm_toolwriters)
