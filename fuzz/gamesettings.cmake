dm_fuzz(gamesettings SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/gamesettings.cpp LIBS dm_game2 dm_sampledata)
