dm_fuzz(g3dmodel SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/g3dmodel.cpp LIBS dm_g3d dm_toolwriters dm_sampledata)
