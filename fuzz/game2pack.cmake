dm_fuzz(game2pack SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/game2pack.cpp LIBS dm_game2 dm_sampledata)
