dm_fuzz(settings SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/settings.cpp LIBS dm_game1 dm_sampledata)
