dm_fuzz(objecttemplate SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/objecttemplate.cpp LIBS dm_game2 dm_objects dm_sampledata)
