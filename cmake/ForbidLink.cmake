# morselight_forbid_link(<target> <forbidden>...)
#
# Stops the configure when <target> would be linked with a <forbidden> target, directly or through
# any library it links, and names the chain of targets that reached it. The walk runs once every
# folder of the project has been read, so a link added later, in another folder, counts as well.
#
# The walk follows LINK_LIBRARIES (what a library of the project links itself, private links
# included) and INTERFACE_LINK_LIBRARIES (what reaches whoever links it), through aliases and
# through generator expressions. A target named under a condition, such as
# $<$<CONFIG:Debug>:x>, counts as reached: a build of some configuration would link it.

function(morselight_forbid_link target)
  if(NOT TARGET ${target})
    message(FATAL_ERROR "morselight_forbid_link: ${target} is not a target")
  endif()
  if(ARGC LESS 2)
    message(FATAL_ERROR "morselight_forbid_link(${target}): name at least one target it must not link")
  endif()
  # A deferred call reads its arguments when it runs, in the top folder's scope: the names are
  # written into it now.
  file(RELATIVE_PATH asked_in ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_LIST_FILE})
  set(names "")
  foreach(name IN ITEMS ${asked_in} ${target} ${ARGN})
    string(APPEND names " [==[${name}]==]")
  endforeach()
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [==[${CMAKE_SOURCE_DIR}]==]
                                            CALL _morselight_check_forbidden_links${names})")
endfunction()

# The target an item names, with aliases resolved, or nothing when it names no target.
function(_morselight_link_target item out)
  set(found "")
  if(TARGET "${item}")
    get_target_property(aliased "${item}" ALIASED_TARGET)
    if(aliased)
      set(found "${aliased}")
    else()
      set(found "${item}")
    endif()
  endif()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The targets one link entry names. Generator expressions are taken apart into their words,
# each word that names a target counts; what only an installed package would link counts not.
function(_morselight_targets_of_entry entry out)
  set(targets "")
  if(entry MATCHES "^\\$<INSTALL_INTERFACE:")
  elseif(entry MATCHES "[$<>]")
    # A scope such as Qt6:: is part of a name; a single colon ends a keyword of the expression.
    string(REPLACE "::" "@@" words "${entry}")
    string(REGEX REPLACE "[$<>:,]+" ";" words "${words}")
    foreach(word IN LISTS words)
      string(REPLACE "@@" "::" word "${word}")
      _morselight_link_target("${word}" found)
      if(found)
        list(APPEND targets "${found}")
      endif()
    endforeach()
  else()
    _morselight_link_target("${entry}" found)
    if(found)
      list(APPEND targets "${found}")
    endif()
  endif()
  set(${out} "${targets}" PARENT_SCOPE)
endfunction()

# The targets one target links, as its consumers and its own link line see them.
function(_morselight_linked_targets target out)
  set(entries "")
  get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
  if(interface)
    list(APPEND entries ${interface})
  endif()
  get_target_property(imported ${target} IMPORTED)
  if(NOT imported)
    get_target_property(own ${target} LINK_LIBRARIES)
    if(own)
      list(APPEND entries ${own})
    endif()
  endif()
  set(targets "")
  foreach(entry IN LISTS entries)
    _morselight_targets_of_entry("${entry}" named)
    list(APPEND targets ${named})
  endforeach()
  list(REMOVE_DUPLICATES targets)
  set(${out} "${targets}" PARENT_SCOPE)
endfunction()

# Breadth first, so that the chain named is a shortest one.
function(_morselight_check_forbidden_links asked_in target)
  set(forbidden "")
  foreach(name IN LISTS ARGN)
    _morselight_link_target("${name}" resolved)
    if(NOT resolved)
      # A misspelt name would let every link through unseen.
      message(SEND_ERROR "${target} must not link ${name}, but ${name} names no target "
                         "(forbidden in ${asked_in})")
      continue()
    endif()
    list(APPEND forbidden "${resolved}")
  endforeach()

  set(seen ${target})
  set(queue ${target})
  set(chain_of_${target} "${target}")
  while(queue)
    list(POP_FRONT queue current)
    _morselight_linked_targets(${current} linked)
    foreach(next IN LISTS linked)
      if(next IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${next})
      set(chain_of_${next} "${chain_of_${current}} -> ${next}")
      if(next IN_LIST forbidden)
        message(SEND_ERROR "${target} must not link ${next}, but reaches it through: "
                           "${chain_of_${next}} (forbidden in ${asked_in})")
        continue()
      endif()
      list(APPEND queue ${next})
    endforeach()
  endwhile()
endfunction()
