dm_fuzz(hangarships SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/hangarships.cpp LIBS dm_game2 dm_sampledata dm_toolwriters)
