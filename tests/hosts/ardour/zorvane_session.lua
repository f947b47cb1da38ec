-- Drives the VST3 and the VST2 build of Zorvane in a headless Ardour session (run by run-ardour-test.sh).
-- ZORVANE_PHASE "create": a new session with one track per format; parameters listed, audio checked,
-- parameters changed, session saved. ZORVANE_PHASE "reload": the saved session opened again in a new
-- process; the changed parameters must be back and the audio still clean.
-- The last line printed is "ZORVANE ARDOUR PASS <phase>" only when every check passed.

local phase = os.getenv ("ZORVANE_PHASE")
local sessionFolder = os.getenv ("ZORVANE_SESSION_FOLDER")
local sessionName = "zorvane"
local failures = 0

local function fail (message)
    failures = failures + 1
    print ("FAIL: " .. message)
end

local function near (a, b, tolerance)
    return a == a and math.abs (a - b) <= tolerance
end

local formats = {
    { track = "Zorvane VST3", type = ARDOUR.PluginType.VST3 },
    { track = "Zorvane VST2", type = ARDOUR.PluginType.LXVST },
}

-- In host order, with ranges and defaults in the parameters' own units (a choice counts its index).
local parameters = {
    { name = "ENTER Portal",      lower = 0,    upper = 1,    default = 0 },
    { name = "X",                 lower = 0,    upper = 100,  default = 50 },
    { name = "Y",                 lower = 0,    upper = 100,  default = 50 },
    { name = "XY invert",         lower = 0,    upper = 1,    default = 0 },
    { name = "Void",              lower = 1,    upper = 33,   default = 25 },
    { name = "Void Map",          lower = 0,    upper = 2,    default = 0 },
    { name = "Dose",              lower = 10,   upper = 250,  default = 30 },
    { name = "Dose Map",          lower = 0,    upper = 2,    default = 0 },
    { name = "Secret",            lower = 0,    upper = 100,  default = 0 },
    { name = "Secret Map",        lower = 0,    upper = 2,    default = 0 },
    { name = "Sigil Enable",      lower = 0,    upper = 1,    default = 1 },
    { name = "Sigil Select",      lower = 0,    upper = 11,   default = 0 },
    { name = "Sigil Depth",       lower = 0,    upper = 100,  default = 10 },
    { name = "Sigil Rate",        lower = 0.01, upper = 0.5,  default = 0.1 },
    { name = "Sigil Rate Offset", lower = -100, upper = 100,  default = 0 },
    { name = "Attack",            lower = 1,    upper = 5000, default = 1000 },
    { name = "Release",           lower = 1,    upper = 5000, default = 1500 },
    { name = "Mix",               lower = 0,    upper = 100,  default = 100 },
    { name = "Post Limiter",      lower = 0,    upper = 1,    default = 1 },
}

-- Saved with the session and expected back after reloading it, normalised. "Mix" 0 makes the output the
-- dry input, whose level the meter then shows exactly. "Void Map" on X writes "Void" from X while the plug-in
-- plays: X at 75 maps to "Void" 25, its default.
local changes = {
    ["X"] = 0.75, ["XY invert"] = 1, ["Void Map"] = 0.5, ["Sigil Enable"] = 0, ["Sigil Select"] = 1,
    ["Attack"] = 0.1, ["Mix"] = 0, ["Post Limiter"] = 0,
}

local function normalisedDefault (p)
    return (p.default - p.lower) / (p.upper - p.lower)
end

-- The dummy backend's input device: a constant -6 dBFS on every channel.
local inputDevice = "DC -6dBFS (+.5)"
local inputLevel = -6.0206

-- Host parameter index of every parameter, by name, as Ardour lists them.
local function parameterIndices (plugin)
    local indices = {}

    for i = 0, plugin:parameter_count () - 1 do
        local port, ok = plugin:nth_parameter (i, true)

        if ok and plugin:parameter_is_input (port) and plugin:parameter_is_control (port) then
            indices[#indices + 1] = { index = i, name = plugin:parameter_label (port) }
        end
    end

    return indices
end

local function getParameter (processor, index)
    local value, _ = ARDOUR.LuaAPI.get_processor_param (processor, index, true)
    return value
end

local function findProbe (track)
    for i = 0, 8 do
        local processor = track:nth_processor (i)

        if processor:isnil () then
            return nil
        end

        if processor:display_name () == "Zorvane Sample Probe" then
            return processor
        end
    end

    return nil
end

-- Lets the engine run, then reads what the probe counted and what the track's meter shows.
local function listen (tracks, seconds)
    for _, t in ipairs (tracks) do
        local shared = t.probe:to_insert ():plugin (0):to_luaproc ():shmem ():to_float (0):array ()
        for i = 1, 4 do shared[i] = 0 end
    end

    sleep (seconds)

    for _, t in ipairs (tracks) do
        local shared = t.probe:to_insert ():plugin (0):to_luaproc ():shmem ():to_float (0):array ()
        t.nonFinite, t.subnormal, t.peak, t.samples = shared[1], shared[2], shared[3], shared[4]
        t.meter = { t.route:peak_meter ():meter_level (0, ARDOUR.MeterType.MeterPeak),
                    t.route:peak_meter ():meter_level (1, ARDOUR.MeterType.MeterPeak) }
    end
end

local function checkAudio (tracks, situation, expectedLevel)
    for _, t in ipairs (tracks) do
        local where = t.name .. ", " .. situation
        print (string.format ("%s: %d samples, peak %.4f, meter %.2f / %.2f dBFS", where, t.samples, t.peak,
                              t.meter[1], t.meter[2]))

        if t.samples <= 0 then fail (where .. ": no audio went through the plug-in") end
        if t.nonFinite > 0 then fail (string.format ("%s: %d samples not finite", where, t.nonFinite)) end
        if t.subnormal > 0 then fail (string.format ("%s: %d subnormal samples", where, t.subnormal)) end

        for channel = 1, 2 do
            local level = t.meter[channel]

            if level ~= level then
                fail (where .. ": the meter of channel " .. channel .. " reads NaN")
            elseif expectedLevel ~= nil and not near (level, expectedLevel, 0.1) then
                fail (string.format ("%s: channel %d at %.2f dBFS, expected %.2f", where, channel, level, expectedLevel))
            end
        end
    end
end

-- Checks the plug-in's parameter list and returns its index by name.
local function checkParameterList (t)
    local listed = parameterIndices (t.plugin)
    local byName = {}

    -- The VST3 wrapper may add its own bypass switch after the plug-in's parameters.
    if #listed < #parameters then
        fail (t.name .. ": " .. #listed .. " parameters listed, expected " .. #parameters)
    end

    for i, p in ipairs (parameters) do
        local entry = listed[i]

        if entry == nil or entry.name ~= p.name then
            fail (string.format ("%s: parameter %d is \"%s\", expected \"%s\"", t.name, i - 1,
                                 entry and entry.name or "(none)", p.name))
        end
    end

    for _, entry in ipairs (listed) do
        byName[entry.name] = entry.index
    end

    local names = {}
    for i, entry in ipairs (listed) do names[i] = entry.name end
    print (t.name .. ": " .. #listed .. " parameters: " .. table.concat (names, ", "))
    return byName
end

local function checkValues (t, expected, situation)
    for _, p in ipairs (parameters) do
        local index = t.indices[p.name]

        if index ~= nil then
            local value = getParameter (t.processor, index)
            local wanted = expected (p)

            if not near (value, wanted, 1.0e-3) then
                fail (string.format ("%s, %s: \"%s\" is %s, expected %.4f", t.name, situation, p.name,
                                     tostring (value), wanted))
            end
        end
    end
end

local function setParameter (t, name, value)
    local index = t.indices[name]

    if index == nil or not ARDOUR.LuaAPI.set_processor_param (t.processor, index, value) then
        fail (t.name .. ": cannot set \"" .. name .. "\"")
    end
end

local function changedOrDefault (p)
    return changes[p.name] or normalisedDefault (p)
end

local function createPhase ()
    local backend = AudioEngine:set_backend ("None (Dummy)", "", "")
    if backend:isnil () then fail ("no dummy audio backend") return end
    backend:set_device_name (inputDevice)

    if create_session (sessionFolder, sessionName, 48000) == nil then
        fail ("cannot create a session in " .. sessionFolder)
        return
    end

    local found = {}
    for info in ARDOUR.LuaAPI.list_plugins ():iter () do
        if info.name == "Zorvane" then
            found[info.type] = true
            if info.creator ~= "Grimwald Industries" then fail ("made by \"" .. info.creator .. "\"") end
        end
    end

    local tracks = {}

    for _, format in ipairs (formats) do
        if not found[format.type] then
            fail (format.track .. ": not found by the plug-in scan")
        else
            local route = Session:new_audio_track (2, 2, nil, 1, format.track, -1, ARDOUR.TrackMode.Normal, true):front ()
            route:monitoring_control ():set_value (ARDOUR.MonitorChoice.MonitorInput, PBD.GroupControlDisposition.NoGroup)

            local processor = ARDOUR.LuaAPI.new_plugin (Session, "Zorvane", format.type, "")
            local probe = ARDOUR.LuaAPI.new_luaproc (Session, "Zorvane Sample Probe")

            if processor:isnil () then
                fail (format.track .. ": Ardour cannot instantiate the plug-in")
            elseif probe:isnil () then
                fail ("the sample probe script is not installed")
            elseif route:add_processor_by_index (processor, 0, nil, true) ~= 0
                   or route:add_processor_by_index (probe, 1, nil, true) ~= 0 then
                fail (format.track .. ": the plug-in or the probe does not fit on a stereo track")
            else
                local t = { name = format.track, route = route, processor = processor, probe = probe,
                            plugin = processor:to_insert ():plugin (0) }
                t.indices = checkParameterList (t)
                tracks[#tracks + 1] = t
            end
        end
    end

    if #tracks == 0 then return end

    for _, t in ipairs (tracks) do
        checkValues (t, normalisedDefault, "as loaded")
    end

    listen (tracks, 1.5)
    checkAudio (tracks, "defaults", nil)

    for _, t in ipairs (tracks) do
        setParameter (t, "Void", 1)
        setParameter (t, "Secret", 1)
        setParameter (t, "ENTER Portal", 1)
    end

    listen (tracks, 2.5)
    checkAudio (tracks, "portal entered", nil)

    for _, t in ipairs (tracks) do
        setParameter (t, "ENTER Portal", 0)
        setParameter (t, "Void", normalisedDefault (parameters[5]))
        setParameter (t, "Secret", normalisedDefault (parameters[9]))

        for name, value in pairs (changes) do
            setParameter (t, name, value)
        end
    end

    -- Long enough for the peak meter to fall from any louder level before.
    listen (tracks, 1.5)
    checkAudio (tracks, "all dry", inputLevel)

    for _, t in ipairs (tracks) do
        checkValues (t, changedOrDefault, "after the changes")
    end

    Session:save_state ("", false, false, false, false, false)
    close_session ()
end

local function reloadPhase ()
    local backend = AudioEngine:set_backend ("None (Dummy)", "", "")
    if backend:isnil () then fail ("no dummy audio backend") return end
    backend:set_device_name (inputDevice)

    if load_session (sessionFolder, sessionName) == nil then
        fail ("cannot load the saved session from " .. sessionFolder)
        return
    end

    local tracks = {}

    for _, format in ipairs (formats) do
        local route = Session:route_by_name (format.track)

        if route:isnil () then
            fail (format.track .. ": track missing from the reloaded session")
        else
            local processor = route:nth_plugin (0)
            local probe = findProbe (route)

            if processor:isnil () or probe == nil then
                fail (format.track .. ": plug-in or probe missing from the reloaded track")
            else
                local t = { name = format.track, route = route, processor = processor, probe = probe,
                            plugin = processor:to_insert ():plugin (0) }
                t.indices = checkParameterList (t)
                tracks[#tracks + 1] = t
            end
        end
    end

    for _, t in ipairs (tracks) do
        checkValues (t, changedOrDefault, "after reloading")
    end

    if #tracks == 0 then return end

    listen (tracks, 1.0)
    checkAudio (tracks, "reloaded, all dry", inputLevel)
    close_session ()
end

if phase == "create" then
    createPhase ()
elseif phase == "reload" then
    reloadPhase ()
else
    fail ("unknown phase \"" .. tostring (phase) .. "\"")
end

if failures == 0 then
    print ("ZORVANE ARDOUR PASS " .. phase)
else
    print ("ZORVANE ARDOUR FAILED " .. tostring (phase) .. ": " .. failures .. " failures")
end
