dm_fuzz(ini SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/ini.cpp LIBS dm_tools)
