dm_fuzz(menuconvert SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/menuconvert.cpp LIBS dm_game2)
