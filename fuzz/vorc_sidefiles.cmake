dm_fuzz(vorc_sidefiles SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/vorc_sidefiles.cpp LIBS dm_script dm_vasm)
