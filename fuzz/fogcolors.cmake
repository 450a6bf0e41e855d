dm_fuzz(fogcolors SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/fogcolors.cpp LIBS dm_game2 dm_sampledata dm_toolwriters)
