dm_fuzz(soundwav SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/soundwav.cpp LIBS dm_platform_sound dm_toolwriters)
