dm_fuzz(soundmodule SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/soundmodule.cpp LIBS dm_platform_sound dm_toolwriters)
