# What a released binary differs in from a development build: no debug data or symbols, the C++
# runtime linked in, nothing of the machine that built it (paths, time stamps), so that the same
# source and tools give the same bytes.
if(AMBERLOW_RELEASE)
    add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=
                        -ffile-prefix-map=${CMAKE_BINARY_DIR}/=build/)
    add_link_options(-s)
    set(CMAKE_SKIP_RPATH ON)
    if(WIN32)
        # PE files carry a link time stamp unless told not to.
        add_link_options(-Wl,--no-insert-timestamp)
    else()
        # libgcc_s stays shared: every Linux system has it, and the static unwinder of a newer
        # compiler asks the C library for more than older ones have.
        add_link_options(-static-libstdc++ -pthread -Wl,-z,relro,-z,now)
        add_compile_definitions(_FORTIFY_SOURCE=2)
    endif()
endif()

# amberlow_released(TARGET): TARGET is one of the binaries a release ships.
function(amberlow_released target)
    if(AMBERLOW_RELEASE AND NOT WIN32)
        target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/libc_compat.c)
    endif()
endfunction()
