-- An Ardour DSP processor placed after the plug-in under test: it passes audio through untouched and counts
-- every sample a host must never receive (not finite, subnormal), and keeps the peak, for the session script.
ardour {
    ["type"]    = "dsp",
    name        = "Zorvane Sample Probe",
    category    = "Utility",
    license     = "MIT",
    author      = "Zorvane host tests",
    description = [[Counts non-finite and subnormal samples and keeps the peak level, in shared memory]]
}

-- Shared memory, floats: [1] non-finite samples, [2] subnormal samples, [3] peak magnitude, [4] samples seen.
local slots = 4
local smallestNormal = 1.1754943508222875e-38

function dsp_ioconfig ()
    return { { audio_in = -1, audio_out = -1 } }
end

function dsp_init (rate)
    self:shmem ():allocate (slots)
    self:shmem ():clear ()
end

function dsp_run (ins, outs, n_samples)
    local shared = self:shmem ():to_float (0):array ()

    for c = 1, #ins do
        local samples = ins[c]:array ()

        for i = 1, n_samples do
            local x = samples[i]

            if x ~= x or x == math.huge or x == -math.huge then
                shared[1] = shared[1] + 1
            elseif x ~= 0 and math.abs (x) < smallestNormal then
                shared[2] = shared[2] + 1
            elseif math.abs (x) > shared[3] then
                shared[3] = math.abs (x)
            end
        end

        if ins[c] ~= outs[c] then
            ARDOUR.DSP.copy_vector (outs[c], ins[c], n_samples)
        end
    end

    shared[4] = shared[4] + n_samples
end
